#include <cstdio>

int main() {
    std::printf("lumetta %s\n", "1.0.0");
    return 0;
}

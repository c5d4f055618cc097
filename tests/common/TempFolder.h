// A fresh folder under the system's temporary folder for one scope (one test, one fixture), made
// with a unique name so parallel test programs never share it, and removed with everything in it
// at the end, however the test ends.
//   TempFolder dir;  Engine::DataFolder::Set(dir.Path());  std::ofstream(dir.File("device.json")) << "{}";
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumetta-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::string& Path() const { return _path; }
    // `name` may hold subfolders ("sounds/Touch.wav"); they are not made here.
    [[nodiscard]] std::string File(const std::string& name) const { return _path + "/" + name; }
    // The names directly inside, sorted.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(_path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string _path;
};

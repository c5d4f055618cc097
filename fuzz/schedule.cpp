// notification_schedule.json (the authored reminder table) on any bytes: it is refused with a
// message naming the file, or every slot's time lies within the day.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "game/data/NotificationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::string error;
    auto table = Data::NotificationData::Parse(std::string(Fuzz::Text(data, size)), "notification_schedule.json", error);
    if (!table) {
        if (error.find("notification_schedule.json") == std::string::npos) std::abort();
        return 0;
    }
    for (const auto& day : table->notifications) {
        for (const auto& slot : day.info) {
            if (slot.hour < 0 || slot.hour > 23 || slot.minute < 0 || slot.minute > 59 || slot.contents.empty()) {
                std::abort();
            }
        }
    }
    return 0;
}

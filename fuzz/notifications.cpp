// notifications.json (the local scheduler's own record in the data folder) on any bytes: reading
// it gives entries or nothing, dropping the due ones rewrites it, and every due time that reads
// back is one the scheduler can write again.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/storage/DataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::DataFolder::Set(Fuzz::WriteInput(Engine::NotificationScheduler::kFile, Fuzz::Text(data, size)));
    for (const Engine::LocalNotification& n : Engine::NotificationScheduler::Scheduled()) {
        Engine::WallClock::TimePoint due{};
        if (Engine::NotificationScheduler::ParseTimeText(n.due, due)) {
            (void)Engine::NotificationScheduler::LocalTimeText(due);
        }
    }
    Engine::NotificationScheduler::Initialize();  // drops what is due and writes the file again
    for (const Engine::LocalNotification& n : Engine::NotificationScheduler::Scheduled()) {
        Engine::WallClock::TimePoint due{};
        if (!Engine::NotificationScheduler::ParseTimeText(n.due, due)) std::abort();  // only times to come stay
    }
    return 0;
}

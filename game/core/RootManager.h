// The app root: the diagnostic switches and the version string every analytics name carries.
// It registers itself (the first one survives scene loads; a later copy destroys its object).
#pragma once
#include <string>

#include "engine/loop/World.h"

namespace Plugins {

class RootManager : public Engine::Component {
public:
    [[nodiscard]] static RootManager* Instance() { return _instance.Get(); }

    bool disableLog = false;        // the diagnostic log is switched off at start
    bool isTestAD = false;          // read by the rewarded-video service
    bool testNotification = false;  // read by the notification scheduler
    std::string version = "1.0.0";  // at start: the application's version with its dots removed

    void Awake() override;
    void Start() override;

    // "1.2.3" -> "123".
    [[nodiscard]] static std::string WithoutDots(std::string_view version);

private:
    static inline Engine::Ref<RootManager> _instance;
};

}  // namespace Plugins

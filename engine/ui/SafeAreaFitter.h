// Fits its rect to the screen's safe area (the part not covered by notches, rounded corners and
// the home indicator): its anchors become the safe area's share of the parent, which should
// cover the whole screen (the canvas root). A developer aid simulates the cut-outs of known
// phones on any screen.
//   area->AddComponent<SafeAreaFitter>();
//   SafeAreaFitter::SetSimulatedDevice(1);      // "iPhone X": top and bottom insets on this screen
//   SafeAreaFitter::SetSimulatedDevice(0);      // "None": the real safe area (the full screen here)
// Simulated insets are scaled from the device's own screen to the current one. The platform's
// cut-outs are insets of the whole window; the frame's safe area is the part of the frame inside
// them (a frame centred in a wider window keeps clear of them only where they reach it).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Engine {

// A phone's portrait screen and its safe-area insets, in its own pixels.
struct SimulatedDevice {
    std::string name;
    int width = 0;
    int height = 0;
    int insetTop = 0;
    int insetBottom = 0;
    int insetLeft = 0;
    int insetRight = 0;
};

// How far a screen's cut-outs reach in from each of its edges, pixels.
struct ScreenInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

class SafeAreaFitter : public Component {
public:
    // Entry 0 is "None" (the platform's own safe area); the others are known phones.
    [[nodiscard]] static const std::vector<SimulatedDevice>& SimulatedDevices();
    // Index into SimulatedDevices (out of range = 0); every enabled fitter refits at once.
    static void SetSimulatedDevice(int index);
    // By name; false (nothing changes) when no device has that name.
    static bool SetSimulatedDevice(std::string_view name);
    [[nodiscard]] static int SimulatedDeviceIndex() { return _simulated; }
    // The platform's safe area in screen pixels (origin top-left); empty = the whole screen.
    static void SetPlatformSafeArea(Rect screenPixels);
    // The window's cut-outs, pixels in from each edge (the device's, e.g. from device.json); used
    // when no platform safe area is set. All zero = none.
    static void SetPlatformInsets(ScreenInsets windowPixels);
    // The safe area in use, screen pixels (origin top-left, y down).
    [[nodiscard]] static Rect SafeArea();

    // Refits the rect (also each frame when the screen or the safe area changed).
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Rect _applied{};
    bool _hasApplied = false;
    static inline int _simulated = 0;
    static inline Rect _platform{};
    static inline ScreenInsets _insets{};
    static inline std::vector<SafeAreaFitter*> _enabled;
};

}  // namespace Engine

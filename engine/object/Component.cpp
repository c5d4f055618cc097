/*
 * Moves a component through waking, enabling and disabling, and hands its start and routines to
 * the world. SetEnabled records the wanted state; WakeAndEnable and DisableHook then compare it
 * with the stage and flags, and run a hook only when it is due, so repeated calls do nothing.
 */
#include "engine/object/Component.h"

#include <cxxabi.h>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeName.h"

namespace Engine {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && _stage == Stage::Awoken && _owner->ActiveInHierarchy();
}

void Component::WakeAndEnable() {
    if (_stage == Stage::Created) {
        // Set before the hook, so a nested call from Awake cannot run Awake again.
        _stage = Stage::Awoken;
        Awake();
    }
    // Tested after Awake, which may itself have called SetEnabled(false).
    if (_stage == Stage::Awoken && _enabled && !_enableCalled && _owner->_activeApplied) {
        _enableCalled = true;
        OnEnable();
        if (!_started) _owner->GetWorld().QueueStart(this);
    }
}

void Component::DisableHook() {
    if (!_enableCalled) return;
    _enableCalled = false;
    OnDisable();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // While the object is deferred or not applied as active, only the flag changes; a later
    // WakeAndEnable reads it.
    if (_stage == Stage::Destroyed || _owner->_deferred || !_owner->_activeApplied) return;
    if (enabled) {
        WakeAndEnable();
    } else {
        DisableHook();
    }
}

std::string Component::ClassName() const { return ShortTypeName(typeid(*this)); }

std::string ShortTypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler's buffer comes from malloc; name already holds a copy, and freeing null does
    // nothing.
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_owner->ActiveInHierarchy() || _stage == Stage::Destroyed) {
        Log::Warning("routine", "cannot start a routine on ", _owner->Name(), ": the object is inactive");
        return {};
    }
    return _owner->GetWorld().Routines().Start(std::move(routine), this, GetLife());
}

void Component::StopRoutine(const RoutineHandle& handle) { _owner->GetWorld().Routines().Stop(handle); }

}  // namespace Engine

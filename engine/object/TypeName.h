// The plain name of a type, without namespaces: TypeName<Core::SoundManager>() == "SoundManager".
#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Engine

// The game's composite formats: "{0}_{1}", "{0:000}" (zero-padded to the number of zeros),
// "{0:00}", "{0:N0}" or "{0:#,##0}" (thousands separated by ","). "{{" and "}}" are literal
// braces. A placeholder naming a missing argument stays as written.
//   Core::Format("{0:000}_{1}_{2:00}_{3}", 4, "3_STEP", 9, "NEXT")  ->  "004_3_STEP_09_NEXT"
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Core {

using FormatArg = std::variant<int64_t, std::string>;

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    std::vector<FormatArg> list;
    list.reserve(sizeof...(args));
    auto add = [&list](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_integral_v<A>) list.emplace_back(static_cast<int64_t>(a));
        else list.emplace_back(std::string(a));
    };
    (add(args), ...);
    return FormatArgs(format, list);
}

// 1234567 -> "1,234,567".
std::string ThousandsSeparated(int64_t value);

}  // namespace Core

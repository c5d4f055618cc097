/*
 * Expands composite format strings in one pass from left to right. FormatArgs copies plain text,
 * folds doubled braces and cuts each placeholder into an index and an optional field; Render then
 * turns the chosen argument into text, through Padded or ThousandsSeparated when the field asks
 * for it. A placeholder that cannot be resolved is copied as written, so a bad format shows up in
 * the result instead of failing.
 */
#include "game/core/Format.h"

#include <cstdlib>

namespace Core {
namespace {

// The width counts digits alone and the sign goes on after padding: -5 at width 3 gives "-005". A
// longer number is not cut.
std::string Padded(int64_t value, size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

bool AllZeros(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c != '0') return false;
    }
    return true;
}

std::string Render(const FormatArg& arg, std::string_view field) {
    // Text ignores its field, so "{0:000}" with a string argument inserts the string unchanged.
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    int64_t v = std::get<int64_t>(arg);
    if (field.empty()) return std::to_string(v);
    if (AllZeros(field)) return Padded(v, field.size());
    // A comma anywhere in the field asks for grouping, which is how "#,##0" gets here.
    if (field == "N0" || field == "n0" || field.find(',') != std::string_view::npos) return ThousandsSeparated(v);
    if (field == "D" || field == "d") return std::to_string(v);
    if ((field[0] == 'D' || field[0] == 'd') && field.size() > 1) {
        // "D3" turns 7 into "007". Without a number after the letter atoi gives 0, and nothing is
        // padded.
        return Padded(v, static_cast<size_t>(std::atoi(std::string(field.substr(1)).c_str())));
    }
    return std::to_string(v);
}

}  // namespace

std::string ThousandsSeparated(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // The digits are walked from the right, so a comma goes in after each full group of three,
        // but not in front of the number: 123456 gives "123,456".
        if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return value < 0 ? "-" + out : out;
}

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            // An opening brace that is not closed ends the scan, and the rest is copied as it
            // stands.
            out.append(format.substr(i));
            break;
        }
        std::string_view body = format.substr(i + 1, close - i - 1);
        size_t colon = body.find(':');
        std::string_view index = body.substr(0, colon);
        std::string_view field = colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        char* end = nullptr;
        std::string indexText(index);
        long n = std::strtol(indexText.c_str(), &end, 10);
        // strtol has to consume the whole index, so "{}", "{x}" and "{1a}" stay as written, as
        // does "{2}" with two arguments.
        if (indexText.empty() || *end != '\0' || n < 0 || static_cast<size_t>(n) >= args.size()) {
            out.append(format.substr(i, close - i + 1));
        } else {
            out += Render(args[static_cast<size_t>(n)], field);
        }
        // Continues after the closing brace, once the loop has added its one.
        i = close;
    }
    return out;
}

}  // namespace Core

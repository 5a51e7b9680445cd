// A small reader of the game log's JSON lines for tests: objects, arrays,
// strings without escapes beyond \" and \\, integers, booleans and null.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    int64_t number = 0;
    std::string text;
    std::vector<JsonValue> elements;
    std::map<std::string, JsonValue, std::less<>> members;

    // The member, or a null value when there is none.
    const JsonValue& operator[](std::string_view key) const;
    bool IsNull() const { return kind == Kind::Null; }
};

// Throws std::runtime_error naming the line when it is not JSON.
JsonValue ParseJson(std::string_view line);

// Every line of a log file.
std::vector<JsonValue> ReadJsonLines(const std::string& path);

} // namespace test

/*
 * Turns compact JSON text into JsonValue trees by recursive descent. ParseJson runs one Reader
 * over a line; its Value method picks the kind from the next character and calls itself for
 * members and elements, all of them moving the one shared position. Spaces between tokens are not
 * skipped, so they are refused. An error throws from any depth with the position and the whole
 * text. ReadJsonLines parses a file line by line, and an empty line in it throws too.
 */
#include "support/JsonValue.h"

#include "support/TestSupport.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace test {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // One value must use up the whole text: "12x" reads 12 and then fails at position 2.
    JsonValue Document() {
        JsonValue value = Value();
        if (m_at != m_text.size()) {
            Fail();
        }
        return value;
    }

private:
    [[noreturn]] void Fail() const {
        throw std::runtime_error("not JSON at " + std::to_string(m_at) + ": " +
                                 std::string(m_text));
    }

    // Gives '\0' past the end, so callers can compare without checking the length first. A real
    // zero byte in the text looks the same as the end.
    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    void Expect(char c) {
        if (Peek() != c) {
            Fail();
        }
        ++m_at;
    }

    // Moves on only after a full match, so a failed try for "true" leaves the position in place
    // for "false" and "null".
    bool Word(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    std::string String() {
        Expect('"');
        std::string out;
        while (Peek() != '"') {
            if (Peek() == '\0') {
                Fail();
            }
            // Drops the backslash and takes the next character as it stands, which also keeps an
            // escaped quote from ending the string.
            if (Peek() == '\\') {
                ++m_at;
            }
            out += m_text[m_at++];
        }
        ++m_at;
        return out;
    }

    JsonValue Value() {
        JsonValue value;
        const char c = Peek();
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            ++m_at;
            // Cut-off input cannot loop here: at the end Peek gives '\0', and String throws
            // because it expects a quote.
            while (Peek() != '}') {
                std::string key = String();
                Expect(':');
                // The nested value is read before emplace takes the key over, as std::move alone
                // moves nothing. With a duplicate key the first value stays.
                value.members.emplace(std::move(key), Value());
                if (Peek() == ',') {
                    ++m_at;
                }
            }
            ++m_at;
        } else if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            ++m_at;
            while (Peek() != ']') {
                value.elements.push_back(Value());
                if (Peek() == ',') {
                    ++m_at;
                }
            }
            ++m_at;
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
        } else if (Word("true")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
        } else if (Word("false")) {
            value.kind = JsonValue::Kind::Bool;
        } else if (Word("null")) {
            value.kind = JsonValue::Kind::Null;
        } else {
            value.kind = JsonValue::Kind::Number;
            // Reads integers only. For 1.5 it stops at the point, which whatever reads next
            // refuses; a number beyond int64_t is an error here.
            const auto [end, error] =
                std::from_chars(m_text.data() + m_at, m_text.data() + m_text.size(), value.number);
            if (error != std::errc()) {
                Fail();
            }
            m_at = size_t(end - m_text.data());
        }
        return value;
    }

    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
    // Being static, it outlives the call, so the returned reference stays valid and lookups can be
    // chained through missing members.
    static const JsonValue none;
    const auto found = members.find(key);
    return found == members.end() ? none : found->second;
}

JsonValue ParseJson(std::string_view line) {
    return Reader(line).Document();
}

std::vector<JsonValue> ReadJsonLines(const std::string& path) {
    std::vector<JsonValue> values;
    std::istringstream lines(ReadFileBytes(path));
    for (std::string line; std::getline(lines, line);) {
        values.push_back(ParseJson(line));
    }
    return values;
}

} // namespace test

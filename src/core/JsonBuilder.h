// Small builders of JSON text, for the game's event lines: members and
// elements are written in the order they are added, strings escaped.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// Appends value as a JSON string, quotes included. Valid UTF-8 is copied;
// any other byte is read as the Latin-1 character of that value, so 8-bit
// text still gives valid JSON.
void AppendJsonString(std::string& out, std::string_view value);

// Numbers: every integer type but bool and plain char, which would be a
// surprise written as a number (uint8_t still is one).
template <typename T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <JsonInteger T>
void AppendJsonInteger(std::string& out, T value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The members of one object. Self is the builder that derives from it, so
// calls chain on the derived type.
template <typename Self>
class CJsonMembers {
public:
    template <JsonInteger T>
    Self& Add(std::string_view key, T value) {
        if (Key(key)) {
            AppendJsonInteger(m_members, value);
        }
        return AsSelf();
    }
    template <std::same_as<bool> T>
    Self& Add(std::string_view key, T value) {
        return AddRaw(key, value ? "true" : "false");
    }
    Self& Add(std::string_view key, std::string_view value) {
        if (Key(key)) {
            AppendJsonString(m_members, value);
        }
        return AsSelf();
    }
    Self& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
    Self& AddNull(std::string_view key) { return AddRaw(key, "null"); }
    // json is finished JSON text, such as another builder's Text().
    Self& AddRaw(std::string_view key, std::string_view json) {
        if (Key(key)) {
            m_members.append(json);
        }
        return AsSelf();
    }

protected:
    // The members joined by commas, without braces.
    const std::string& Members() const { return m_members; }
    // While false, adding does nothing.
    void SetBuilding(bool building) { m_building = building; }

private:
    bool Key(std::string_view key) {
        if (!m_building) {
            return false;
        }
        if (!m_members.empty()) {
            m_members += ',';
        }
        AppendJsonString(m_members, key);
        m_members += ':';
        return true;
    }
    Self& AsSelf() { return static_cast<Self&>(*this); }

    std::string m_members;
    bool m_building = true;
};

class CJsonObject : public CJsonMembers<CJsonObject> {
public:
    std::string Text() const { return "{" + Members() + "}"; }
};

class CJsonArray {
public:
    template <JsonInteger T>
    CJsonArray& Add(T value) {
        Next();
        AppendJsonInteger(m_elements, value);
        return *this;
    }
    CJsonArray& Add(std::string_view value) {
        Next();
        AppendJsonString(m_elements, value);
        return *this;
    }
    CJsonArray& Add(const char* value) { return Add(std::string_view(value)); }
    CJsonArray& Add(const CJsonObject& object) { return AddRaw(object.Text()); }
    CJsonArray& AddRaw(std::string_view json) {
        Next();
        m_elements.append(json);
        return *this;
    }

    std::string Text() const { return "[" + m_elements + "]"; }

private:
    void Next() {
        if (!m_elements.empty()) {
            m_elements += ',';
        }
    }

    std::string m_elements;
};

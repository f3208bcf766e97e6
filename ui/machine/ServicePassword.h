#pragma once

// The service password: the first line of "stelmar.apw" in the program
// folder, so that a site sets or changes it by editing that file. It is read
// once per prompt and compared in constant time; it is never written to a log
// or shown.

#include <string>
#include <string_view>

class ServicePassword {
public:
    // "stelmar.apw" in the program folder.
    static std::string DefaultPath();

    // Reads the first line of the file, without its line end ("\n", "\r\n" or
    // "\r"); false when the file cannot be read, and then nothing matches.
    bool Load(const std::string& path);
    bool IsRead() const { return m_bRead; }

    // True exactly when the file was read and the text equals its first line
    // (whole text, case-sensitive). The time taken does not depend on where
    // the texts differ.
    bool Matches(std::string_view typed) const;

    // Forgets the expected text.
    void Clear();
    ~ServicePassword() { Clear(); }

    // Equality whose time depends only on the lengths of the two texts.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);

private:
    std::string m_expected;
    bool m_bRead = false;
};

#pragma once

// Access to one configuration file: the loaders and savers of the parameter
// store read and write through this interface only.

#include <string>
#include <string_view>

class CCfgFile {
public:
    virtual ~CCfgFile() = default;

    // The value, whole; the empty text when the section or key is missing.
    virtual std::string GetString(std::string_view section, std::string_view key) = 0;
    // The value read as atol reads it; the default when the key is missing or empty.
    virtual int GetInt(std::string_view section, std::string_view key, int defaultValue) = 0;
    // The value read as atof reads it; 0.0 when the key is missing.
    virtual double GetDouble(std::string_view section, std::string_view key) = 0;

    // "%.2f" for digits 2, "%.4f" for any other digits.
    virtual bool WriteDouble(std::string_view section, std::string_view key, double value,
                             int digits) = 0;
    virtual bool WriteInt(std::string_view section, std::string_view key, int value) = 0;
    virtual bool WriteString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
};

// The settings of a class set, one row each: how the command line, the
// window's store, --help and the checks name, limit, read and write them.
#pragma once

#include "sheet_settings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace worksheet {

struct SettingRow {
    std::string_view key;         // the name in the window's store
    std::string_view label;       // the window's Russian label, with its & key
    std::string_view option{}; // on the command line; empty when it has none of its own
    std::string_view placeholder{}; // the option's value in --help; empty for a switch
    std::string_view switchValue{}; // the text a switch stands for
    std::int64_t min = 0;         // the limits of the number, of the range's ends,
    std::int64_t max = 0;         // of the count of tasks or of a title's length
    // --help's words on it, lines split at '\n'; {min}, {max} and {default}
    // stand for the limits and the default.
    std::string_view help{};
    // The value as text, which read() takes back: the command line's form.
    std::string (*write)(const Settings &settings);
    // Reads the text into the settings: the Russian refusal, or nothing.
    std::optional<std::string> (*read)(std::string_view text, Settings &settings);
    // The refusal of a value outside the limits, or nothing; one setting's
    // limits may depend on others read before it.
    std::optional<std::string> (*check)(const Settings &settings) = nullptr;
};

// In the order of --help and of validate()'s checks.
std::span<const SettingRow> settingTable();
const SettingRow *settingByOption(std::string_view option);
const SettingRow &settingByKey(std::string_view key);

// The default, as text.
std::string defaultText(const SettingRow &row);

// "[--variants N] [--tasks ВИД,ВИД,…] …" and the lines of --help that explain
// each option.
std::string settingUsage();
std::string settingHelp();

} // namespace worksheet

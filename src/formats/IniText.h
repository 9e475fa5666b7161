#pragma once
// A small settings file in INI form ("[section]" headers, "name = value" lines, comments starting
// with # or ; at the start of a line or after a blank), read with libinih and written back line
// for line: a changed setting rewrites only its own line (keeping its comment), so comments, blank
// lines and lines the reader does not know stay as they were.
#include <string>
#include <string_view>
#include <vector>

class IniText {
  public:
    struct Entry {
        int Line; // from 1
        std::string Section, Name, Value;
    };
    struct Problem {
        int Line;
        std::string Why;
    };

    IniText() = default;
    explicit IniText(std::string_view text);

    // Every name = value line, in file order (a name given twice appears twice: the later counts).
    const std::vector<Entry>& Entries() const { return entries_; }
    // Lines that are neither a setting, a section header, a comment nor blank.
    const std::vector<Problem>& Problems() const { return problems_; }
    // The value in force for section and name (the last line that gives it), or nullptr.
    const Entry* Find(std::string_view section, std::string_view name) const;
    // The text of a line (from 1), as read.
    std::string_view Line(int line) const {
        return line >= 1 && static_cast<size_t>(line) <= lines_.size() ? lines_[static_cast<size_t>(line - 1)]
                                                                       : std::string_view();
    }

    // Rewrites the line that sets name in section (the one in force), or adds a line at the end of
    // the section, adding the section at the end of the text when it has none.
    void Set(std::string_view section, std::string_view name, std::string_view value);
    // The text to save: the lines as read, with the changes made.
    std::string Text() const;

  private:
    void Parse();

    std::vector<std::string> lines_;
    std::vector<Entry> entries_;
    std::vector<Problem> problems_;
};

#include "formats/IniText.h"

#include <ini.h>

#include <algorithm>
#include <cstring>

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// Blanks as the reader sees them (isspace in the C locale).
bool Blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

// "[name]" gives name; anything else gives false.
bool SectionHeader(std::string_view line, std::string& name) {
    line = Trimmed(line);
    if (!line.starts_with('[')) return false;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = Trimmed(line.substr(1, close - 1));
    return true;
}

bool CommentOrBlank(std::string_view line) {
    line = Trimmed(line);
    return line.empty() || line.front() == '#' || line.front() == ';';
}

// libinih ends a value at " ;"; a comment after " #" ends it too.
std::string WithoutComment(std::string_view value) {
    for (size_t i = 1; i < value.size(); ++i)
        if (value[i] == '#' && Blank(value[i - 1])) return std::string(Trimmed(value.substr(0, i)));
    return std::string(value);
}

// A setting's comment after its value (" ; ..." or " # ..."), with the blanks before it; or empty.
std::string_view TrailingComment(std::string_view line) {
    const size_t equals = line.find_first_of("=:");
    if (equals == std::string_view::npos) return {};
    for (size_t i = equals + 2; i < line.size(); ++i) {
        if ((line[i] != '#' && line[i] != ';') || !Blank(line[i - 1])) continue;
        size_t start = i;
        while (start > equals + 1 && Blank(line[start - 1])) --start;
        return line.substr(start);
    }
    return {};
}

// What the reader hands libinih, one line a call, and what it hands back.
struct Reading {
    const std::vector<std::string>* Lines;
    size_t Next = 0;
    std::vector<bool> Named, Cut; // by line: a setting or a name was found; it did not fit libinih's buffer
    std::vector<IniText::Entry>* Entries;
    std::vector<IniText::Problem>* Problems;
};

char* ReadLine(char* buffer, int size, void* stream) {
    auto& r = *static_cast<Reading*>(stream);
    if (r.Next >= r.Lines->size() || size < 3) return nullptr;
    // Leading blanks go: libinih would take an indented line as the rest of the value above it.
    const std::string_view line = Trimmed((*r.Lines)[r.Next++]);
    const size_t room = static_cast<size_t>(size) - 2;
    r.Cut[r.Next - 1] = line.size() > room;
    const size_t n = std::min(line.size(), room);
    std::memcpy(buffer, line.data(), n);
    buffer[n] = '\n';
    buffer[n + 1] = '\0';
    return buffer;
}

int TakeSetting(void* user, const char* section, const char* name, const char* value) {
    auto& r = *static_cast<Reading*>(user);
    const int line = static_cast<int>(r.Next);
    // A line cut short, or holding a zero byte (the reader stops there), is not read as a setting.
    if (line < 1 || r.Cut[static_cast<size_t>(line - 1)] ||
        (*r.Lines)[static_cast<size_t>(line - 1)].find('\0') != std::string::npos)
        return 1;
    r.Named[static_cast<size_t>(line - 1)] = true;
    if (!name || !*name)
        r.Problems->push_back({line, "a value without a name"});
    else
        r.Entries->push_back({line, section ? section : "", name, WithoutComment(value ? value : "")});
    return 1;
}

} // namespace

IniText::IniText(std::string_view text) {
    while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // byte-order marks
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines_.emplace_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    Parse();
}

void IniText::Parse() {
    entries_.clear();
    problems_.clear();
    Reading r{&lines_,   0,         std::vector<bool>(lines_.size()), std::vector<bool>(lines_.size()),
              &entries_, &problems_};
    ini_parse_stream(ReadLine, &r, TakeSetting, &r);
    std::string section;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const int line = static_cast<int>(i + 1);
        if (r.Cut[i]) {
            problems_.push_back({line, "is too long"});
        } else if (lines_[i].find('\0') != std::string::npos) {
            problems_.push_back({line, "holds a zero byte"});
        } else if (!r.Named[i] && !CommentOrBlank(lines_[i]) && !SectionHeader(lines_[i], section)) {
            problems_.push_back({line, Trimmed(lines_[i]).starts_with('[')
                                           ? "a section header without its ']'"
                                           : "is not a \"name = value\" line"});
        }
    }
    std::sort(problems_.begin(), problems_.end(),
              [](const Problem& a, const Problem& b) { return a.Line < b.Line; });
}

const IniText::Entry* IniText::Find(std::string_view section, std::string_view name) const {
    const Entry* found = nullptr;
    for (const Entry& e : entries_)
        if (SameName(e.Section, section) && SameName(e.Name, name)) found = &e;
    return found;
}

void IniText::Set(std::string_view section, std::string_view name, std::string_view value) {
    std::string line = std::string(name) + " = " + std::string(value);
    if (const Entry* e = Find(section, name)) {
        if (e->Value == value) return;
        std::string& old = lines_[static_cast<size_t>(e->Line - 1)];
        line += TrailingComment(old);
        old = std::move(line);
    } else {
        // After the section's last setting, as the reader sees it; a section it has no setting in
        // is opened again at the end (the reader joins the two).
        const Entry* last = nullptr;
        for (const Entry& candidate : entries_)
            if (SameName(candidate.Section, section)) last = &candidate;
        if (last) {
            lines_.insert(lines_.begin() + last->Line, std::move(line));
        } else {
            if (!lines_.empty() && !Trimmed(lines_.back()).empty()) lines_.emplace_back();
            std::string header = "[";
            header.append(section).append("]");
            lines_.push_back(std::move(header));
            lines_.push_back(std::move(line));
        }
    }
    Parse();
}

std::string IniText::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

// An ordered list of texts that doubles as a name=value map: names are the
// text before the first "=", looked up without regard to ASCII case, and
// entries keep their insertion order (stored files rely on that order).
class TStringList {
public:
    TStringList() = default;
    explicit TStringList(std::vector<std::string> items) : FItems(std::move(items)) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    const std::string& operator[](int i) const { return FItems.at(static_cast<std::size_t>(i)); }
    std::string& operator[](int i) { return FItems.at(static_cast<std::size_t>(i)); }
    const std::vector<std::string>& Items() const& { return FItems; }
    // A temporary list hands over its items, so that `for (x : F().Items())`
    // never iterates a destroyed list.
    std::vector<std::string> Items() && { return std::move(FItems); }

    void Add(std::string s) { FItems.push_back(std::move(s)); }
    void Insert(int i, std::string s);
    void Delete(int i);
    void Clear() { FItems.clear(); }
    // Position of an entry equal to s ignoring case, or -1.
    int IndexOf(std::string_view s) const;

    // Name=value access.
    int IndexOfName(std::string_view name) const;
    std::string Names(int i) const;
    std::string ValueFromIndex(int i) const;
    // The value of the first entry with that name, or empty text.
    std::string Values(std::string_view name) const;
    // Replaces the value of the first entry with that name, or appends one.
    // An empty value is stored as "name=" so that it is not lost.
    void SetValue(std::string_view name, std::string_view value);

    // Entries separated by commas; entries holding blanks, commas or quotes
    // are double-quoted with inner quotes doubled.
    std::string CommaText() const;
    // Parses comma text: blanks separate entries too, quotes group them.
    void SetCommaText(std::string_view text);

    // Entries joined with CR LF, each line ended by it.
    std::string Text() const;
    // Splits on CR LF, LF or CR.
    void SetText(std::string_view text);

    bool operator==(const TStringList& o) const { return FItems == o.FItems; }

private:
    std::vector<std::string> FItems;
};

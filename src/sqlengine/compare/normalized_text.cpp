/*
 * Rewrites SQL text into a form in which differences of layout vanish, so that two texts can be
 * compared as strings. One pass cuts the text into blanks, quoted parts, words and single
 * characters, and Put joins the pieces again, deciding where a blank survives. The definition mode
 * also drops comments, raises words to upper case and strips needless quotes.
 */
#include "sqlengine/compare/normalized_text.h"

namespace vantrel::sqlengine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsWordChar(char c) {
  // Bytes from 0x80 up count as letters, so words in national alphabets stay whole.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Changes ASCII letters only; other bytes keep their value.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `name`, the inside of a quoted identifier, reads the same bare.
bool IsPlainName(std::string_view name) {
  // Lower case rules a name out: bare abc is read as ABC, so "abc" in quotes is a different name.
  if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
  for (const char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$')) return false;
  }
  return true;
}

// The end of the quoted part that starts at `at` (the quote character
// doubled inside stands for itself).
std::size_t QuotedEnd(std::string_view text, std::size_t at) {
  // For 'it''s' the doubled quote at 3 and 4 is stepped over and the result is 7, just past the
  // closing quote.
  const char quote = text[at];
  std::size_t i = at + 1;
  while (i < text.size()) {
    if (text[i] == quote) {
      if (i + 1 < text.size() && text[i + 1] == quote) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  // Without a closing quote the rest of the text counts as quoted.
  return text.size();
}

class Normalizer {
 public:
  Normalizer(std::string_view text, bool definition) : text_(text), definition_(definition) {}

  std::string Run() {
    std::size_t i = 0;
    while (i < text_.size()) {
      const char c = text_[i];
      if (IsBlank(c)) {
        blank_ = true;
        ++i;
      } else if (definition_ && c == '/' && i + 1 < text_.size() && text_[i + 1] == '*') {
        const std::size_t end = text_.find("*/", i + 2);
        i = end == std::string_view::npos ? text_.size() : end + 2;
        blank_ = true;
      } else if (definition_ && c == '-' && i + 1 < text_.size() && text_[i + 1] == '-') {
        const std::size_t end = text_.find('\n', i);
        i = end == std::string_view::npos ? text_.size() : end + 1;
        blank_ = true;
      } else if (c == '\'') {
        const std::size_t end = QuotedEnd(text_, i);
        // Quoted parts count as words, so a blank between a literal and a neighbouring word is
        // kept.
        Put(text_.substr(i, end - i), true);
        i = end;
      } else if (c == '"') {
        const std::size_t end = QuotedEnd(text_, i);
        const bool closed = end - i >= 2 && text_[end - 1] == '"';
        const std::string_view inside = closed ? text_.substr(i + 1, end - i - 2) : std::string_view{};
        Put(definition_ && IsPlainName(inside) ? inside : text_.substr(i, end - i), true);
        i = end;
      } else if (IsWordChar(c)) {
        std::size_t end = i;
        while (end < text_.size() && IsWordChar(text_[end])) ++end;
        if (definition_) {
          std::string word(text_.substr(i, end - i));
          for (char& w : word) w = Upper(w);
          Put(word, true);
        } else {
          Put(text_.substr(i, end - i), true);
        }
        i = end;
      } else {
        Put(text_.substr(i, 1), false);
        ++i;
      }
    }
    // A member is not moved on return by itself. The move empties the result, so an object serves
    // for one run.
    return std::move(out_);
  }

 private:
  // Appends a piece; a blank before it is kept only between two words.
  void Put(std::string_view piece, bool word) {
    // "a  =  b" becomes "a=b", while "a", a line break and "b" become "a b". Blanks at the start
    // have no word before them and those at the end no piece after them, so both vanish.
    if (blank_ && word && last_was_word_) out_ += ' ';
    out_ += piece;
    blank_ = false;
    last_was_word_ = word;
  }

  std::string_view text_;
  bool definition_;
  std::string out_;
  bool blank_ = false;
  bool last_was_word_ = false;
};

}  // namespace

std::string NormalizedBody(std::string_view text) { return Normalizer(text, false).Run(); }

std::string NormalizedDefinition(std::string_view text) { return Normalizer(text, true).Run(); }

}  // namespace vantrel::sqlengine

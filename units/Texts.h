#pragma once
// Texts in the four languages, picked by LanguageCode (1 Portuguese,
// 2 English, 3 French, 4 Spanish) at the moment they are used.

#include <optional>
#include <string_view>

namespace deprimo {

constexpr bool isKnownLanguage(int language) { return language >= 1 && language <= 4; }

struct Texts {
  std::string_view pt, en, fr, es;

  // A code outside 1-4 picks nothing: messages composed by language are then
  // not shown.
  constexpr std::optional<std::string_view> pick(int language) const {
    switch (language) {
      case 1: return pt;
      case 2: return en;
      case 3: return fr;
      case 4: return es;
      default: return std::nullopt;
    }
  }

  // The text of a language, "" outside 1-4.
  constexpr std::string_view text(int language) const { return pick(language).value_or(std::string_view{}); }

  // A screen text: the layout holds the Portuguese text, which stays unless
  // the language is 2, 3 or 4.
  constexpr std::string_view screen(int language) const { return pick(language).value_or(pt); }
};

}  // namespace deprimo

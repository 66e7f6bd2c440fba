// The readable sources of the language files, built into the generator from assets/languages/.
#pragma once

#include <span>
#include <string_view>

namespace sixtyfour::assets {

struct LanguageSource {
  std::string_view name;  // the source's file name without .txt
  std::string_view text;  // UTF-8
};

// In the order of the language menu: English, French, German, Italian, Spanish.
std::span<const LanguageSource> LanguageSources();

}  // namespace sixtyfour::assets

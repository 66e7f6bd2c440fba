// The visitor of std::visit made of one lambda per alternative of a variant.
#pragma once

namespace sixtyfour {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang++ 14 builds the fuzzers).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace sixtyfour

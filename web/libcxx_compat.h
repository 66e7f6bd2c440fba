// Included ahead of every source of the page's build. Emscripten's libc++ 14 does not bring in
// <string> through the headers that do so in libstdc++; code written against the desktop's library
// relies on that in places.
#pragma once

#include <string>

#pragma once

// What the library's windows share.

namespace dovanic {

// Enter as Tab: the focus moves to the next control and the key is dropped.
void EnviarTecla_Tab(int& KeyAscii);

}  // namespace dovanic

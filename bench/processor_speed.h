// The processor's speed: machine code through the PC's memory, as instructions per second of wall time.
#pragma once

namespace sixtyfour::bench {

void RegisterProcessorBenchmark();

}  // namespace sixtyfour::bench

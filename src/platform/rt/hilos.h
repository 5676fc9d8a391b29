// Work shared by threads kept from one call to the next.
#pragma once

#include <functional>

namespace korvane {

// f(0) on the calling thread and f(1) .. f(n - 1) on other threads, returning when every call has
// returned. The other threads are started at the first call and kept waiting for the next one (a
// derivative run shares its work a few times, and starting threads each time is not free); they
// never take SIGINT or SIGTERM, which reach the thread that waits for the user's next command. A
// call made while another one runs (from one of its calls) gets threads of its own.
void EnHilos(int n, const std::function<void(int)>& f);

}  // namespace korvane

#pragma once

// The start-up's timeline: each step of main() up to the first frame, logged (harbolt.app, with
// --debug) as "Start-up: <step> at <ms> ms" counted from the moment main() began. What happens
// before main() (loading and linking the libraries) is the difference between these figures and
// the time from exec that bench/startup measures.
namespace startup_timeline {

// Starts the clock; the first call wins.
void begin();

// Logs the time since begin() with the step's name.
void mark(const char *step);

} // namespace startup_timeline

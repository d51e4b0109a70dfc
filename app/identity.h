// Names and addresses that identify the player and its maker.
#pragma once

namespace identity {

// Organisation name of the per-user settings store.
inline constexpr char kOrganisationName[] = "Wavoria Project";
inline constexpr char kApplicationName[] = "Wavoria";
inline constexpr char kVersion[] = "2.0.1";
inline constexpr char kUserAgent[] = "Wavoria player 2.0.1";

// The maker's server: usage ping and version check ("servicehost" in the
// configuration replaces it).
inline constexpr char kServiceHost[] = "https://service.wavoria.org";

// The single-instance message that wakes a running copy.
inline constexpr char kWakeupMessage[] = "Wakeup!";
// Followed by a sleep length ("Sleep 20m"): the running copy sets its sleep timer.
inline constexpr char kSleepMessage[] = "Sleep ";

} // namespace identity

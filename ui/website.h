// The maker's web site, opened by the logo button.
#pragma once

namespace website {
inline constexpr char kMakerWebSite[] = "https://wavoria.org";
}

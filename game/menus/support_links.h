// The texts the settings popup hands to the platform: the support e-mail's address and the share
// message. The support address, the store links and the privacy page are build settings
// (cmake/BuildSettings.cmake), read here and nowhere else in the menus.
//
// Rules:
// - The support e-mail: "mailto:" + address + "?subject=" + escape(subject) + "&body=" +
//   escape(""), the subject being product name + " " + platform name + " Support V" + version, and
//   escape the form-value escaping of engine/platform/url_rules.h, so every space is "%20".
// - The share message names the game's two store pages, the Android one first.
#pragma once

#include <string>
#include <string_view>

namespace lb {

inline constexpr std::string_view kShareTitle = "Share your high score";

std::string SupportMailUrl(std::string_view address, std::string_view product,
                           std::string_view platform, std::string_view version);
// The support e-mail of this build, for the running app.
std::string SupportMailUrl();

std::string ShareMessage(std::string_view android_store_page, std::string_view ios_store_page);

// The privacy policy's page of this build.
std::string_view PrivacyPolicyUrl();

}  // namespace lb

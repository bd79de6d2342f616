/*
 * Builds the support mail link and the share text. The four-argument SupportMailUrl works from its
 * arguments alone, and the overload without arguments feeds it the build's address and the running
 * app's details.
 */
#include "game/menus/support_links.h"

#include "build_settings.h"
#include "engine/platform/services.h"
#include "engine/platform/url_rules.h"

namespace lb {

std::string SupportMailUrl(std::string_view address, std::string_view product,
                           std::string_view platform, std::string_view version) {
  // Product "Game", platform "Android" and version "1.2" give "Game Android Support V1.2";
  // escaping then keeps its spaces and any `&` from breaking the query.
  const std::string subject =
      std::string(product) + " " + std::string(platform) + " Support V" + std::string(version);
  return "mailto:" + std::string(address) + "?subject=" + FormEscape(subject) +
         "&body=" + FormEscape("");
}

std::string SupportMailUrl() {
  const ApplicationServices& app = Services::App();
  return SupportMailUrl(build::kSupportEmail, app.ProductName(), app.PlatformName(), app.Version());
}

// The links are inserted as given, so an empty one leaves its label with nothing after it.
std::string ShareMessage(std::string_view android_store_page, std::string_view ios_store_page) {
  return "\xF0\x9F\x8E\xB3 Get ready to strike and spare in the most addictive Bowling Game!\n"
         "Let's roll with me! #LaneBlitz\n\nAndroid : " +
         std::string(android_store_page) + "\n\nIPhone : " + std::string(ios_store_page);
}

std::string_view PrivacyPolicyUrl() {
  return build::kPrivacyPolicyUrl;
}

}  // namespace lb

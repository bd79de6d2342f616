/*
 * Builds the opponents' handles from two word lists with a seeded random generator. BuildNames
 * draws two words, a style and a number, lets Handle join them, and keeps the result if it is new,
 * until the list is full. OpponentNames does this on its first call and keeps the list;
 * OpponentNamesJson writes that same list as text.
 */
#include "content/catalogue/opponent_names.h"

#include <array>
#include <cctype>
#include <set>
#include <string_view>

#include "engine/core/random.h"
#include "engine/settings/json_lists.h"

namespace lb::catalogue {
namespace {

// The list lengths feed the random draws, so adding, removing or moving a word changes the
// generated names.
constexpr std::array<std::string_view, 32> kFirstWords = {
    "Strike", "Spare",  "Pin",   "Lane",   "Alley", "Split",  "Turkey", "Hook",
    "Spin",   "Roll",   "Bowl",  "Ten",    "Lucky", "Rapid",  "Silent", "Golden",
    "Neon",   "Cosmic", "Turbo", "Frosty", "Sunny", "Mighty", "Happy",  "Swift",
    "Pixel",  "Retro",  "Super", "Wild",   "Brave", "Clever", "Jolly",  "Zippy"};

constexpr std::array<std::string_view, 30> kSecondWords = {
    "Queen", "King",   "Runner", "Wizard", "Master", "Hero",  "Ninja",  "Ace",
    "Boss",  "Rider",  "Fox",    "Tiger",  "Falcon", "Comet", "Rocket", "Panda",
    "Shark", "Storm",  "Blaze",  "Spark",  "Ranger", "Pilot", "Chief",  "Legend",
    "Maker", "Hunter", "Bear",   "Otter",  "Dragon", "Knight"};

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower needs a value in unsigned char's range; a negative char would be undefined
  // behaviour.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One handle from two words, in one of the styles players use.
std::string Handle(std::string_view a, std::string_view b, int style, int number) {
  // Only styles 1, 4 and 6 use the number.
  const std::string n = std::to_string(number);
  switch (style) {
    case 0:
      return std::string(a) + std::string(b);  // StrikeQueen
    case 1:
      return std::string(a) + std::string(b) + "_" + n;  // StrikeQueen_88
    case 2:
      return Lower(a) + Lower(b);  // strikequeen
    case 3:
      return std::string(a) + "_" + std::string(b);  // Strike_Queen
    case 4:
      return std::string(a) + std::string(b) + n;  // StrikeQueen88
    case 5:
      return "The" + std::string(a) + std::string(b);  // TheStrikeQueen
    case 6:
      return Lower(a) + "_" + Lower(b) + n;  // strike_queen88
    default:
      return std::string(b) + "Of" + std::string(a);  // QueenOfStrike
  }
}

std::vector<std::string> BuildNames() {
  // The fixed seed makes the list repeatable. The order of the draws below matters as much:
  // another draw, or one moved, changes the names that follow.
  Random random(20261224);
  std::vector<std::string> names;
  std::set<std::string> seen;
  // Duplicates are dropped and drawn again, so the loop ends only because the words allow far more
  // handles than are asked for: 32 * 30 = 960 pairs before styles and numbers.
  while (static_cast<int>(names.size()) < kOpponentNameCount) {
    const auto a =
        kFirstWords[static_cast<size_t>(random.Range(0, static_cast<int>(kFirstWords.size())))];
    const auto b =
        kSecondWords[static_cast<size_t>(random.Range(0, static_cast<int>(kSecondWords.size())))];
    // The upper bound is exclusive, as in the word draws, so styles run from 0 to 7 and 7 lands in
    // Handle's default case.
    const int style = random.Range(0, 8);
    // About one number in four has a single digit, 1 to 9; the others run from 10 to 99. It is
    // drawn even when the style ignores it.
    const int number = random.Range(0, 4) == 0 ? random.Range(1, 10) : random.Range(10, 100);
    std::string name = Handle(a, b, style, number);
    // Compared in lower case, so StrikeQueen and strikequeen count as the same name and only the
    // first is kept.
    if (seen.insert(Lower(name)).second) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

const std::vector<std::string>& OpponentNames() {
  // Built once, on the first call; the returned reference stays valid for later callers.
  static const std::vector<std::string> kNames = BuildNames();
  return kNames;
}

std::string OpponentNamesJson() {
  return WriteStringList(OpponentNames());
}

}  // namespace lb::catalogue

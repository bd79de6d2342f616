// Placeholder translation unit so the game library always has a source; game subsystems add theirs.
namespace lb::game {
int LayerMarker() { return 0; }
}  // namespace lb::game

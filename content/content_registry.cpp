// Placeholder translation unit so the content library always has a source.
namespace lb::content {
int LayerMarker() { return 0; }
}  // namespace lb::content

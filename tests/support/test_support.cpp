// Shared test helpers live in this folder; this file keeps the support library non-empty.
namespace lb::test {
int SupportMarker() {
  return 0;
}
}  // namespace lb::test

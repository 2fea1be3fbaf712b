// The resource library holds only compiled-in data; this file gives it a translation unit.
namespace { [[maybe_unused]] constexpr int kResourcesAnchor = 0; }

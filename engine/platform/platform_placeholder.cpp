// Placeholder until the window and renderer land.
namespace engine {
int platformPlaceholder = 0;
}

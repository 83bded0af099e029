// Keeps the game library non-empty while its classes arrive one by one.
namespace hotdog_game_build {
int version() { return 1; }
}

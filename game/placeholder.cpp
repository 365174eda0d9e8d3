namespace game { int placeholder() { return 0; } }

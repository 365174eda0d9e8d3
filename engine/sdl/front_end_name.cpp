namespace eng::sdl {
const char* frontEndName() {
    return "sdl2";
}
} // namespace eng::sdl

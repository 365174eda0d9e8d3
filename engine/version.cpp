namespace eng {
const char* engineName() { return "gravity-diary-engine"; }
} // namespace eng

#pragma once
#include <string>

namespace eng {

class Log;

// Integer, float and string values by key, persisted to one file.
class Preferences {
  public:
    Preferences(std::string dataDir, Log* log);
    void flush();

  private:
    std::string dir_;
    Log* log_;
};

} // namespace eng

#pragma once

namespace eng {

// The music channel and the effect channel.
class Audio {
  public:
};

} // namespace eng

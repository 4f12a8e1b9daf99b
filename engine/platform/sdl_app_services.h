#pragma once
// Application services of a windowed run: web addresses open in the user's
// browser through SDL (which never goes through a shell).
#include "engine/app/app_services.h"

namespace engine {

class SdlAppServices : public AppServices {
  public:
    using AppServices::AppServices;

  protected:
    bool OpenInBrowser(const std::string& url) override;
};

}  // namespace engine

#pragma once
// Application services: quit, open a web address, the device identifier.
#include <string>
#include <string_view>

namespace engine {

class Log;

class AppServices {
  public:
    explicit AppServices(Log& log) : log_(log) {}
    virtual ~AppServices() = default;

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens an http or https address in the browser; anything else is refused
    // and logged. Never goes through a shell.
    bool OpenURL(std::string_view url);
    static bool IsWebAddress(std::string_view url);
    const std::string& lastOpenedURL() const { return lastOpened_; }

    // Made once on first use and kept in `idFile` (or in memory when empty).
    const std::string& deviceUniqueIdentifier();
    std::string idFile;

  protected:
    // The platform opens the address; headless runs only record it.
    virtual bool OpenInBrowser(const std::string& url);

  private:
    Log& log_;
    bool quitRequested_ = false;
    std::string lastOpened_;
    std::string deviceId_;
};

}  // namespace engine

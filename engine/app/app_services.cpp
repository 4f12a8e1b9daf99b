/*
 * Filters web addresses before they are opened and supplies a lasting device identifier. An
 * address that passes is recorded and handed to the virtual OpenInBrowser, whose base form only
 * logs it; a refused one leaves the last record unchanged.
 */
#include "engine/app/app_services.h"

#include <cctype>
#include <fstream>
#include <random>

#include "engine/app/log.h"

namespace engine {

bool AppServices::IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // The cast matters where char is signed: bytes from 0x80 up would turn negative and be refused
    // as control characters.
    for (char ch : url)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f) return false;
    return true;
}

bool AppServices::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        log_.Error("refused to open \"" + std::string(url) +
                   "\": only http and https addresses open");
        return false;
    }
    lastOpened_ = std::string(url);
    return OpenInBrowser(lastOpened_);
}

bool AppServices::OpenInBrowser(const std::string& url) {
    log_.Info("open " + url);
    return true;
}

const std::string& AppServices::deviceUniqueIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    if (!idFile.empty()) {
        std::ifstream in(idFile);
        std::string id;
        // A first word of any length but 32 is ignored, and the new identifier then overwrites the
        // file.
        if (in >> id && id.size() == 32) return deviceId_ = id;
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) deviceId_ += hex[rd() % 16];
    if (!idFile.empty()) {
        std::ofstream out(idFile, std::ios::trunc);
        out << deviceId_ << "\n";
        if (!out) log_.Error("could not keep the device identifier in " + idFile);
    }
    return deviceId_;
}

}  // namespace engine

#pragma once
// What the game knows of the application it runs in: its identifier, its data folder (save file
// and logs), URLs it was asked to open (recorded; the window also hands them to the desktop).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bi {

class Application {
public:
    Application(std::string identifier, std::filesystem::path data_folder)
        : identifier_(std::move(identifier)), data_folder_(std::move(data_folder)) {}

    const std::string& identifier() const { return identifier_; }
    const std::filesystem::path& data_folder() const { return data_folder_; }

    void open_url(const std::string& url);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    // The window sets this to pass URLs on to the desktop.
    void set_url_opener(std::function<void(const std::string&)> opener) {
        opener_ = std::move(opener);
    }

private:
    std::string identifier_;
    std::filesystem::path data_folder_;
    std::vector<std::string> opened_urls_;
    std::function<void(const std::string&)> opener_;
};

}  // namespace bi

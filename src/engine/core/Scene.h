#pragma once
// A loaded scene: its name, build index and root objects. Objects are owned by
// the World; a scene only records which roots belong to it.
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path = {})
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    void SetLoaded(bool on) { loaded_ = on; }
    // Problems its file had when it was built (each logged with the file and object path).
    int loadProblems() const { return loadProblems_; }
    void SetLoadProblems(int n) { loadProblems_ = n; }
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene& o) const { return this == &o; }

private:
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool loaded_ = true;
    int loadProblems_ = 0;
};

}  // namespace eng

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A desktop whose layouts a test lays out: enabled ones, and installable ones
// that enableLayout() moves to the enabled list. Records every activation and
// every answer the learner gave.

#include "input/ImePlatform.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wubi::testing {

// Layouts are kept in two lists, enabled and installable; lookups by id search both, so a layout's
// kind, description and name can be asked before it is enabled. enableLayout copies an installable
// layout into the enabled list and drops it from the installable one, while the public vectors and
// counter note every activation, enabling, decline and listing for tests to inspect.
struct Layout {
    std::string id;
    bool inputMethod;
    std::string description;
    std::string name = {}; // as the framework shows it; the description when empty
};

class FakeImePlatform final : public ImePlatform {
public:
    explicit FakeImePlatform(std::vector<Layout> layouts, std::string active = {},
                             std::vector<Layout> installable = {})
        : layouts_(std::move(layouts)), installable_(std::move(installable)),
          active_(std::move(active)) {}

    std::string activeLayout() override { return active_; }
    std::vector<std::string> installedLayouts() override {
        std::vector<std::string> ids;
        for (const Layout &l : layouts_)
            ids.push_back(l.id);
        return ids;
    }
    // Each lookup throws std::out_of_range for an id in neither list, so a test sees an unknown id
    // rather than a default answer.
    bool isInputMethod(const std::string &id) override { return find(id).inputMethod; }
    std::string description(const std::string &id) override { return find(id).description; }
    std::string displayName(const std::string &id) override {
        const Layout &l = find(id);
        return l.name.empty() ? l.description : l.name;
    }
    // The active id changes before onActivate runs, so a hook that reads activeLayout() sees the
    // new one.
    void activate(const std::string &id) override {
        activations.push_back(id);
        active_ = id;
        if (onActivate)
            onActivate(id);
    }
    std::vector<std::string> installableLayouts() override {
        ++installableListings;
        std::vector<std::string> ids;
        for (const Layout &l : installable_)
            ids.push_back(l.id);
        return ids;
    }
    // The id is noted even when enablingWorks is false, and then both lists are left as they were;
    // an id in neither list is noted and then throws from find.
    bool enableLayout(const std::string &id) override {
        enabled.push_back(id);
        if (!enablingWorks)
            return false;
        layouts_.push_back(find(id));
        std::erase_if(installable_, [&](const Layout &l) { return l.id == id; });
        return true;
    }
    void declineLayout(const std::string &id) override { declined.push_back(id); }

    std::vector<std::string> activations;
    std::function<void(const std::string &)> onActivate; // besides noting it
    std::vector<std::string> enabled;                    // every enableLayout(), also failed ones
    std::vector<std::string> declined;                   // every declineLayout()
    int installableListings = 0;
    bool enablingWorks = true;

private:
    const Layout &find(const std::string &id) const {
        // Enabled layouts are searched first, so if an id were in both lists the enabled entry
        // answers.
        for (const auto *list : {&layouts_, &installable_})
            for (const Layout &l : *list)
                if (l.id == id)
                    return l;
        throw std::out_of_range(id);
    }
    std::vector<Layout> layouts_;
    std::vector<Layout> installable_;
    std::string active_;
};

} // namespace wubi::testing

#pragma once
// An asset list that cannot be loaded as shipped: a template that does not read, an unknown sprite shape or
// symbol, two assets of one name. Raised by GameResource::Init; at start-up it stops the launcher.

#include <stdexcept>
#include <string>

class AssetListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

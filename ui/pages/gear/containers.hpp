#pragma once
// The containers of the Equipment page: a table of name, load and capacity (with weight tracking),
// holding, note and Del, and the actions that add and delete containers without losing an item.
#include "common/json.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/panel.hpp"

#include <string>

namespace vk {

// "New container", or when that is taken "New container 2", 3, … (the first free).
std::string newContainerName(const Json& rec);

// Appends a container {new id, name, capacity 0, empty note}.
void addContainer(Json& rec);
// Every item stowed in the container at that place becomes carried loose, then the container goes.
// False when there is no container there.
bool deleteContainer(Json& rec, long long index);

Panel containersPanel(const Json& rec);

// cont-add and cont-del.
ActionTable containerActions();

}  // namespace vk

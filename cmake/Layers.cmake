# The game's layers, lowest first. A folder may include (and link) its own folder, the
# engine (platform/) and the folders of lower lines; folders on one line are peers that
# reach each other only through seam interfaces. Read by the build (stick_game_library)
# and by the include check (cmake/CheckLayers.cmake), so the order is written here only.
set(STICK_LAYERS
  "data tools"
  "services"
  "equipment"
  "state"
  "battle store"
  "ui"
  "app")

# Headers of the engine's own back ends: only platform/ includes them.
set(STICK_ENGINE_ONLY_INCLUDES "SDL[^ \t>]*|box2d/[^>]*|sqlite3[^>]*|curl/[^>]*")

# Folders that may include anything and are not checked.
set(STICK_LAYER_FREE_FOLDERS tests bench art-tools cmake assets docs build)

# stick_layer_of(<folder> <out>): the folder's line in STICK_LAYERS (0 = lowest), or -1.
function(stick_layer_of folder out)
  set(level 0)
  foreach(line IN LISTS STICK_LAYERS)
    string(REPLACE " " ";" peers "${line}")
    if(folder IN_LIST peers)
      set(${out} ${level} PARENT_SCOPE)
      return()
    endif()
    math(EXPR level "${level} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# stick_layers_below(<folder> <out>): every game folder on a lower line than <folder>.
function(stick_layers_below folder out)
  stick_layer_of(${folder} mine)
  set(below "")
  set(level 0)
  foreach(line IN LISTS STICK_LAYERS)
    if(level LESS mine)
      string(REPLACE " " ";" peers "${line}")
      list(APPEND below ${peers})
    endif()
    math(EXPR level "${level} + 1")
  endforeach()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

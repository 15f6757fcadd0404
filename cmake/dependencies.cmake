find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# The archive of a pkg-config package as an imported target. Node exports an OpenSSL of its own,
# to which a shared libcrypto's symbols would be bound.
function(import_archive name package header)
  pkg_check_modules(${name} REQUIRED ${package})
  find_library(${name}_ARCHIVE lib${name}.a HINTS ${${name}_LIBDIR} REQUIRED)
  find_path(${name}_HEADERS ${header} HINTS ${${name}_INCLUDEDIR} REQUIRED)
  list(REMOVE_ITEM ${name}_STATIC_LIBRARIES ${name})
  add_library(${name}::static STATIC IMPORTED)
  set_target_properties(${name}::static PROPERTIES IMPORTED_LOCATION ${${name}_ARCHIVE})
  target_include_directories(${name}::static INTERFACE ${${name}_HEADERS})
  target_link_libraries(${name}::static INTERFACE ${${name}_STATIC_LIBRARIES} Threads::Threads)
endfunction()

import_archive(crypto libcrypto>=3.0 openssl/crypto.h)
import_archive(sodium libsodium>=1.0.18 sodium.h)

# The shared library: the static one would bring its own malloc and operator new with it.
find_library(MIMALLOC_LIBRARY libmimalloc.so REQUIRED)
find_path(MIMALLOC_INCLUDE_DIR mimalloc.h PATH_SUFFIXES mimalloc REQUIRED)
add_library(mimalloc::shared SHARED IMPORTED)
set_target_properties(mimalloc::shared PROPERTIES IMPORTED_LOCATION ${MIMALLOC_LIBRARY})
target_include_directories(mimalloc::shared INTERFACE ${MIMALLOC_INCLUDE_DIR})

# Not Node's own include folder, which holds a second openssl/.
execute_process(
  COMMAND node -p "require('node-api-headers').include_dir"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE NODE_API_INCLUDE_DIR
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
add_library(node_api::headers INTERFACE IMPORTED)
target_include_directories(node_api::headers INTERFACE ${NODE_API_INCLUDE_DIR})
target_compile_definitions(node_api::headers INTERFACE NAPI_VERSION=8)

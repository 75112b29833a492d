# Installs the single file's bundler and inflater from web/bundler's lock file (npm ci), run by
# the build as cmake -DNPM=… -DFOLDER=… -P install_bundler.cmake. Where npm cannot reach the
# registry (and its cache does not hold them), the build stops saying what it could not get.
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The single file needs esbuild and fflate at the versions "
        "${FOLDER}/package-lock.json pins, and npm ci could not install them (is the npm registry "
        "reachable?). Run npm ci in ${FOLDER} where it is, or with --offline from an npm cache that "
        "holds them.")
endif()

cmake_minimum_required(VERSION 3.20)
# cmake -DWEB_DIR=dir -DOUT_DIR=dir -DPROBE=file -DREPORT=path -P probe.cmake
# The page of the smoke-test program: the built page, with the probe (tests/shell/fixtures/
# desktop_probe.js) appended to app.js and an inline script in index.html that the page's
# Content-Security-Policy must stop.
file(MAKE_DIRECTORY ${OUT_DIR}/icons)
foreach(f core.wasm book.js sw.js manifest.webmanifest icons/icon-192.png icons/icon-512.png icons/maskable-512.png)
  if(EXISTS ${WEB_DIR}/${f})
    configure_file(${WEB_DIR}/${f} ${OUT_DIR}/${f} COPYONLY)
  endif()
endforeach()
if(NOT EXISTS ${WEB_DIR}/index.html OR NOT EXISTS ${WEB_DIR}/app.js)
  message(FATAL_ERROR "${WEB_DIR} holds no built page (index.html, app.js): run scripts/build first")
endif()
file(READ ${WEB_DIR}/index.html html)
string(REPLACE "<script defer src=\"app.js\">" "<script>window.__vkInlineRan = true;</script>\n<script defer src=\"app.js\">" html "${html}")
file(READ ${WEB_DIR}/app.js app)
file(READ ${PROBE} probe)
string(REPLACE "@REPORT@" "${REPORT}" probe "${probe}")
file(WRITE ${OUT_DIR}/index.html.new "${html}")
file(WRITE ${OUT_DIR}/app.js.new "${app}\n${probe}")
configure_file(${OUT_DIR}/index.html.new ${OUT_DIR}/index.html COPYONLY)
configure_file(${OUT_DIR}/app.js.new ${OUT_DIR}/app.js COPYONLY)

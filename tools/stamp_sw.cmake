# cmake -DIN=sw.js -DOUT=file -P stamp_sw.cmake : writes the cache worker with this build's version
# (UTC date and time, year to minute) in place of @VK_BUILD@, so that every build that changes the
# page is a new worker and a new cache.
string(TIMESTAMP stamp "%Y%m%d%H%M" UTC)
file(READ ${IN} body)
string(REPLACE "@VK_BUILD@" "${stamp}" body "${body}")
file(WRITE ${OUT} "${body}")

# cmake -DHTML=in.html -DCSS_DIR=dir -DOUT=out.html -P inline_style.cmake : puts every dir/*.css, in
# name order, into the page (the page carries its look inside itself).
file(READ ${HTML} html)
file(GLOB parts ${CSS_DIR}/*.css)
list(SORT parts)
set(css "")
foreach(p ${parts})
  file(READ ${p} part)
  string(APPEND css "${part}\n")
endforeach()
string(REPLACE "/*STYLE*/" "${css}" html "${html}")
file(WRITE ${OUT} "${html}")

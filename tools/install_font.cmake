# The game asks for its font as "Font/站酷小薇LOGO体"; we ship a free storybook face under that
# name, with a plain face as the fallback when it is not installed.
set(candidates
  /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
foreach(f ${candidates})
  if(EXISTS ${f})
    file(MAKE_DIRECTORY ${DEST})
    file(COPY_FILE ${f} "${DEST}/站酷小薇LOGO体.ttf" ONLY_IF_DIFFERENT)
    return()
  endif()
endforeach()
message(WARNING "no font found for Font/站酷小薇LOGO体")

#!/usr/bin/python3
"""Writes the launch scene: start-up (with the pool of robber figures), the sound manager, the ad listener, the loading screen
(launch picture, three tips, "loading" label and progress bar) and the picture fitter.

    python3 tools/launch/gen_launch_scene.py          # writes assets/Scenes/Launch.json
    python3 tools/launch/gen_launch_scene.py --check  # fails when the scene is stale
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Scenes", "Launch.json"))

def sprite(name, sprite, w, h, depth, pos=(0,0,0), typ="Sliced", color=None, extra=None):
    f={"atlas":"UIAtlas","spriteName":sprite,"width":w,"height":h,"depth":depth,"type":typ}
    if color: f["color"]=color
    o={"name":name,"position":list(pos),"components":[{"type":"UISprite","fields":f}]}
    return o
def label(name, w, h, depth, size, pos=(0,0,0), key=None, text="", color="ffffff", effect="2b3a55", bold=True, lines=2):
    f={"text":text,"width":w,"height":h,"depth":depth,"fontSize":size,"color":color,
       "overflow":"ShrinkContent","alignment":"Center","maxLineCount":lines,
       "effectStyle":"Outline","effectColor":effect,"effectDistance":[1.5,1.5]}
    if bold: f["fontStyle"]="Bold"
    comps=[{"type":"UILabel","fields":f}]
    if key: comps.append({"type":"MulLanguage","fields":{"lankey":key}})
    return {"name":name,"position":list(pos),"components":comps}

tips=[]
for i in range(3):
    t={"name":"Tip%d"%(i+1),"position":[0,0,0],"active":i==0,
       "children":[sprite("Panel","panel_dark",600,120,2,color=[1,1,1,0.85]),
                   label("Text",560,96,3,28,key="LOADING_TIP0%d"%(i+1),effect="1a2233")]}
    tips.append(t)

root="LoadingScreen/UICamera/UIRoot"
screen={
 "name":"LoadingScreen",
 "components":[{"type":"LoadScene","fields":{
    "loadingLbl":root+"/Foot/Loading",
    "slider":root+"/Foot/Bar",
    "background":root+"/Background",
    "Tips":[root+"/Foot/Tips/Tip1",root+"/Foot/Tips/Tip2",root+"/Foot/Tips/Tip3"]}}],
 "children":[{
   "name":"UICamera","position":[0,0,-10],
   "components":[{"type":"Camera","fields":{"orthographic":True,"orthographicSize":1,
      "clearFlags":"SolidColor","backgroundColor":"141c30","depth":50,"cullingMask":1 << 5,
      "nearClipPlane":0.1,"farClipPlane":100}}],
   "children":[{
     "name":"UIRoot","position":[0,0,10],
     "components":[{"type":"UIRoot","fields":{"manualWidth":720,"manualHeight":1280}},
                   {"type":"UIRootScaler"}],
     "children":[
       {"name":"Background","components":[{"type":"UITexture","fields":{
           "texture":"Textures/LaunchPicture","width":720,"height":1280,"depth":0}}]},
       {"name":"Foot","components":[{"type":"UIAnchor","fields":{"side":"Bottom","pixelOffset":[0,170],"runOnlyOnce":False}}],
        "children":[
          {"name":"Tips","position":[0,190,0],"children":tips},
          label("Loading",400,48,6,34,pos=(0,58,0),effect="1a2233"),
          {"name":"Bar","position":[0,0,0],
           "components":[{"type":"UIProgressBar","fields":{"foreground":root+"/Foot/Bar/Fill","background":root+"/Foot/Bar/Bg","value":0}}],
           "children":[sprite("Bg","progress_bg",560,36,4),sprite("Fill","progress_fill_blue",560,36,5)]}
        ]}
     ]}]}]}
# The shared pool of robber figures lives under the start-up object, kept across loads; each
# robber encounter borrows one while its piece is laid. Four cover every encounter laid at once.
ROBBERS=4
robbers=[{"name":"Robber%d"%i,"template":"Prefabs/Run/Robber"} for i in range(ROBBERS)]
scene={"name":"Launch","objects":[
  {"name":"GlobalInit","components":[{"type":"GlobalInit","fields":{
      "debug":False,"envType_debug":"Forest","CheckNetwork_No":False,
      "documentFormat":"CSV","LanguageKey":"english",
      "robbermodelList":["GlobalInit/Robber%d"%i for i in range(ROBBERS)]}}],
   "children":robbers},
  {"name":"AudioPlayer","template":"Prefabs/AudioPlayer","components":[{"type":"KeepAcrossLoads"}]},
  {"name":"OrbisSdkListener","components":[{"type":"OrbisSdkListener"},{"type":"KeepAcrossLoads"}]},
  screen,
  {"name":"LaunchAdpter","components":[{"type":"LaunchAdpter","fields":{
      "texture":root+"/Background","root":root}}]}
]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    text = json.dumps(scene, indent=2) + "\n"
    if args.check:
        with open(OUT) as f:
            if f.read() != text:
                print("Launch.json is stale; run gen_launch_scene.py")
                return 1
        return 0
    with open(OUT, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

[playlist]
NumberOfEntries=3
Title1=Rock; Pop, "live" \ more
File1=http://s.example/play?a=1,2;b=3
File2="http://s.example/q;x" ; quoted
Title2="  not taken  "
File3=  http://s.example/end  

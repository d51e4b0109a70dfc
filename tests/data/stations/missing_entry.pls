[playlist]
NumberOfEntries=3
File1=http://one.example/a
File3=http://three.example/c
